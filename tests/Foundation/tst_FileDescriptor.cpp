#include <tzkit/Foundation/FileDescriptor.h>

#include <QTest>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A pipe whose read end tells whether the write end is still open somewhere.
struct Pipe
{
    tz::FileDescriptor read;
    int write = -1;

    Pipe()
    {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
            read.reset(ends[0]);
            write = ends[1];
        }
    }

    // True once every copy of the write end is closed: the reader sees the end of the stream.
    bool writeEndClosed() const
    {
        char byte = 0;
        return ::read(read.get(), &byte, 1) == 0;
    }
};

} // namespace

class tst_FileDescriptor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void closesWhenItGoesKeepingErrno()
    {
        Pipe pipe;
        QVERIFY(pipe.read.isValid());
        {
            const tz::FileDescriptor owner(pipe.write);
            QCOMPARE(owner.get(), pipe.write);
            QVERIFY(!pipe.writeEndClosed());
            errno = ENOSPC;
        }
        QCOMPARE(errno, ENOSPC);
        QVERIFY(pipe.writeEndClosed());
    }

    void aMoveHandsOwnershipOver()
    {
        Pipe first;
        Pipe second;
        tz::FileDescriptor a(first.write);
        tz::FileDescriptor b(std::move(a));
        QVERIFY(!a.isValid());
        QVERIFY(!first.writeEndClosed());

        tz::FileDescriptor c(second.write);
        c = std::move(b); // closes what c held
        QVERIFY(second.writeEndClosed());
        QVERIFY(!first.writeEndClosed());
        QVERIFY(!b.isValid());

        tz::FileDescriptor& same = c;
        c = std::move(same);
        QVERIFY(!first.writeEndClosed());
        c.reset();
        QVERIFY(first.writeEndClosed());
    }

    void releaseAndReset()
    {
        Pipe pipe;
        tz::FileDescriptor owner(pipe.write);
        owner.reset(pipe.write); // holding it again does not close it
        QVERIFY(!pipe.writeEndClosed());
        const int given = owner.release();
        QCOMPARE(given, pipe.write);
        QCOMPARE(owner.get(), -1);
        owner.reset();
        QVERIFY(!pipe.writeEndClosed());
        ::close(given);
        QVERIFY(pipe.writeEndClosed());

        errno = EACCES;
        const tz::FileDescriptor failed(::open("/nonexistent/file", O_RDONLY | O_CLOEXEC));
        QVERIFY(!failed.isValid());
        QCOMPARE(errno, ENOENT);
    }
};

QTEST_GUILESS_MAIN(tst_FileDescriptor)
#include "tst_FileDescriptor.moc"
