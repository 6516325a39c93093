/*
 * Checks the queue and stack helpers on a mutable array. FIFOEnqueue makes dequeue hand items back
 * in the order they were added. LIFOEnqueue puts each new item where dequeue takes it first.
 * Dequeuing an empty array answers a null Id and writes one log line to standard error, while top
 * and pop on an empty stack answer null without logging.
 */
#include <tzkit/Foundation/String.h>
#include <tzkit/Foundation_Additions/NSCollection/TzNSArrayQueue.h>
#include "support/StdErrCapture.h"

#include <QTest>

using namespace tz;
using namespace Qt::StringLiterals;

class tst_TzNSArrayQueue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void queuesKeepTheirOrder();
    void emptyQueueAnswersNilWithALogLine();
    void stack();
};

namespace {

// Dequeues until the queue is empty and joins each item's text, so the string shows the order the
// queue hands items out. The queue is left empty.
QString drain(const MutableArrayPtr& queue)
{
    QString text;
    while (!isEmpty(queue))
        text += textOf(dequeue(queue));
    return text;
}

} // namespace

void tst_TzNSArrayQueue::queuesKeepTheirOrder()
{
    const auto fifo = MutableArray::make();
    const auto lifo = MutableArray::make();
    for (const QString& s : {u"a"_s, u"b"_s, u"c"_s}) {
        FIFOEnqueue(fifo, str(s));
        LIFOEnqueue(lifo, str(s));
    }
    FIFOEnqueue(fifo, Id()); // nothing to add
    // Still 3 after the null Id was enqueued, so a null item is dropped rather than stored.
    QCOMPARE(fifo->count(), 3);
    QCOMPARE(drain(fifo), u"abc"_s);
    QCOMPARE(drain(lifo), u"cba"_s);
}

void tst_TzNSArrayQueue::emptyQueueAnswersNilWithALogLine()
{
    StdErrCapture capture;
    QCOMPARE(dequeue(MutableArray::make()), Id());
    QCOMPARE(capture.lineCount(), 1);
    const QByteArray text = capture.text();
    // The line must name the source file and the Objective-C style method, and end with the failed
    // index, 0, and the bound, 0, of the empty array.
    QVERIFY2(text.contains("\"TzNSArrayQueue.cpp\",#")
                 && text.endsWith(" (-[NSMutableArray(TzNSArrayQueue) dequeue])  -- index 0 (0x0) out of bounds 0\n"),
             text.constData());
    // A null queue also answers a null Id. The log is not checked after this call.
    QCOMPARE(dequeue(nullptr), Id());
}

void tst_TzNSArrayQueue::stack()
{
    const auto stack = MutableArray::make();
    StdErrCapture capture;
    QVERIFY(isEmpty(stack));
    QCOMPARE(top(stack), Id());
    QCOMPARE(pop(stack), Id());
    QCOMPARE(capture.text(), QByteArray()); // an empty stack is no error
    const Id a = str(u"a"_s);
    const Id b = str(u"b"_s);
    push(stack, a);
    push(stack, b);
    // push and pop work on the same end: b, pushed last, is on top and pops first.
    QCOMPARE(top(stack), b);
    QCOMPARE(stack->count(), 2);
    QCOMPARE(pop(stack), b);
    QCOMPARE(pop(stack), a);
    QVERIFY(isEmpty(stack));
}

QTEST_APPLESS_MAIN(tst_TzNSArrayQueue)
#include "tst_TzNSArrayQueue.moc"
