#include <tzkit/Foundation/VectorPaths.h>

#include <QTest>

using namespace tz;

class tst_VectorPaths : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // TZKIT_PORTABLE_PATHS=1 (the _portable run) chooses the portable paths; otherwise the widest.
    void startsFromTheEnvironment()
    {
        const bool portable = qEnvironmentVariableIntValue("TZKIT_PORTABLE_PATHS") == 1;
        QCOMPARE(vectorPathsEnabled(), !portable);
        QCOMPARE(vectorPath(), portable ? VectorPath::Portable : widestVectorPath());
    }

    void availablePathsRunFromPortableToTheWidest()
    {
        const std::vector<VectorPath> paths = availableVectorPaths();
        QCOMPARE(paths.front(), VectorPath::Portable);
        QCOMPARE(paths.back(), widestVectorPath());
        QCOMPARE(paths.size(), std::size_t(widestVectorPath()) + 1);
#if defined(__x86_64__)
        // Every x86-64 processor this library meets in practice has SSSE3.
        QVERIFY(widestVectorPath() >= VectorPath::Ssse3);
#endif
    }

    // A chosen path is never wider than the processor's; switching the vector paths off and on
    // goes to the portable path and back to the widest.
    void choosing()
    {
        for (const VectorPath path : {VectorPath::Avx512, VectorPath::Avx2, VectorPath::Ssse3, VectorPath::Portable}) {
            setVectorPath(path);
            QCOMPARE(vectorPath(), std::min(path, widestVectorPath()));
            QCOMPARE(vectorPathsEnabled(), path != VectorPath::Portable);
        }
        setVectorPathsEnabled(true);
        QCOMPARE(vectorPath(), widestVectorPath());
        QVERIFY(vectorPathsEnabled());
        setVectorPathsEnabled(false);
        QCOMPARE(vectorPath(), VectorPath::Portable);
        QVERIFY(!vectorPathsEnabled());
    }
};

QTEST_APPLESS_MAIN(tst_VectorPaths)
#include "tst_VectorPaths.moc"
