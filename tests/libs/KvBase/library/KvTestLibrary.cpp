// A plain library (no Qt plugin) for the run-time loading tests. Its counter lives in the
// module, so a fresh count shows a fresh load.
namespace {
int calls = 0;
}

extern "C" int kvTestLibraryCall()
{
    return ++calls;
}
