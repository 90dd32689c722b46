#ifndef KVJOBCHILD_H
#define KVJOBCHILD_H

#include <QString>

#include <functional>

class KvContinuityJob;

//! The main of a child program that runs one tool job under a file-size limit, for the tests
//! of a write that fails part way: in a process of its own, so that the limit reaches no other
//! test. The program makes its QApplication and starts the base library, then calls run().
namespace KvJobChild {

//! Arguments <bytes> <input>: in a fresh database and a project named "Child", runs the job
//! \a makeJob makes for <input> while files may not grow beyond <bytes>, and prints its log
//! on stdout. Returns the exit code: 0 the job finished, 2 other arguments, 3 no database or
//! project, 4 the job did not end within a minute, 5 it ended otherwise.
int run(int argc, char **argv,
        const std::function<KvContinuityJob *(const QString &input)> &makeJob);

} // namespace KvJobChild

#endif
