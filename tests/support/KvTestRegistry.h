#ifndef KVTESTREGISTRY_H
#define KVTESTREGISTRY_H

#include <QObject>

#include <functional>

//! Registry of the QtTest classes linked into one suite executable.
namespace KvTestRegistry {

using Factory = std::function<QObject *()>;

//! Registers a test class under its class name; called from KV_TEST_MAIN.
bool add(const char *name, Factory factory);

//! Runs the class named by argv[1] (or every class when none is named) with QTest.
int run(int argc, char **argv);

} // namespace KvTestRegistry

//! Put once at the bottom of a test file, in place of QTEST_MAIN.
#define KV_TEST_MAIN(Class)                                                                   \
    static const bool kvTestRegistered_##Class =                                              \
        KvTestRegistry::add(#Class, []() -> QObject * { return new Class; });

#endif
