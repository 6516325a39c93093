/*
 * Checks that the data appending helpers return a new byte array and leave the receiver as it was,
 * including when the bytes pointer is null or the bytes hold a zero.
 */
#include <tzkit/Foundation_Additions/NSData/TzNSDataAdditions.h>

#include <QTest>

using namespace tz;

class tst_TzNSDataAdditions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void appendingLeavesTheReceiver()
    {
        const QByteArray data("abc");
        QCOMPARE(dataByAppendingData(data, QByteArray("de")), QByteArray("abcde"));
        // Only the given length is taken: 2 of "xyz" appends "xy".
        QCOMPARE(dataByAppendingBytesLength(data, "xyz", 2), QByteArray("abcxy"));
        // A null bytes pointer appends nothing, whatever the length.
        QCOMPARE(dataByAppendingBytesLength(data, nullptr, 5), data);
        // The explicit length carries the zero byte, which a C-string length would stop at.
        QCOMPARE(dataByAppendingBytesLength(QByteArray(), "\0\1", 2), QByteArray("\0\1", 2));
        QCOMPARE(data, QByteArray("abc"));
    }
};

QTEST_APPLESS_MAIN(tst_TzNSDataAdditions)
#include "tst_TzNSDataAdditions.moc"
