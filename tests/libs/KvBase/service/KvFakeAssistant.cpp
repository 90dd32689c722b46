// Stands in for the help viewer: notes in "assistant.log" of its working folder how it was
// started and every line it reads, and ends after the line that asks for "quit.html", as
// if the user had closed it.
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    std::ofstream log("assistant.log", std::ios::app);
    log << "start";
    for (int i = 1; i < argc; ++i)
        log << ' ' << argv[i];
    log << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
        log << "line " << line << std::endl;
        if (line.size() >= 9 && line.compare(line.size() - 9, 9, "quit.html") == 0)
            break;
    }
    log << "end" << std::endl;
    return 0;
}
