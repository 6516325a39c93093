/*
 * Checks deferred posting through a notification queue: repeats with the same name and sender
 * coalesce, ASAP posts leave before idle ones, delivery happens inside a modal dialog's or a
 * menu's own loop, and entries can be dequeued. init registers one catch-all observer on the
 * default center that records name@sender into _heard, and cleanup removes it, so each test sees
 * only its own posts. Idle posts need a loop that really waits for events, which is why spinUntil
 * is used where a single processEvents pass would stay busy.
 */
#include <tzkit/Foundation/String.h>
#include <tzkit/Foundation_Additions/NSNotification/NotificationQueue.h>
#include <tzkit/Foundation_Additions/NSNotification/NotifyLater.h>

#include <QDialog>
#include <QEventLoop>
#include <QMenu>
#include <QTest>
#include <QTimer>

using namespace tz;
using namespace Qt::StringLiterals;

class tst_NotificationQueue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void coalescesOnNameAndSender();
    void asapComesBeforeIdle();
    void deliveredInsideAModalDialog();
    void deliveredWhileAMenuIsOpen();
    void dequeueing();

private:
    QStringList _heard;
    // Only its address is used, as the observer key that init and cleanup share.
    int _token = 0;
};

namespace {

QString senderText(const Id& object)
{
    // A null sender prints as nil, which the expected strings rely on.
    return object ? textOf(object) : u"nil"_s;
}

// Turns a real event loop, which waits for events between passes (so it also goes idle),
// until the condition holds or the time is up.
template <typename Condition>
void spinUntil(Condition done, int milliseconds = 5000)
{
    QEventLoop loop;
    QTimer poll;
    // Tests the condition every 10 ms, and the single shot below quits anyway at the limit, so a
    // failure shows up as a wrong comparison instead of a hang.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(10);
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

void tst_NotificationQueue::init()
{
    _heard.clear();
    NotificationCenter::defaultCenter().addObserverNameObject(
        &_token, [this](const Notification& n) { _heard.append(n.name + u'@' + senderText(n.object)); }, {}, {});
}

void tst_NotificationQueue::cleanup()
{
    NotificationCenter::defaultCenter().removeObserver(&_token);
}

void tst_NotificationQueue::coalescesOnNameAndSender()
{
    const Id a = str(u"a"_s);
    const Id b = str(u"b"_s);
    // The three identical posts from a arrive as one, while b and the other name stay separate,
    // giving three entries in all.
    for (int i = 0; i < 3; ++i)
        postNotificationWithNameObjectAtIdle(u"changed"_s, a, false);
    postNotificationWithNameObjectAtIdle(u"changed"_s, b, false); // another sender
    postNotificationWithNameObjectAtIdle(u"other"_s, a, false);   // another name
    QVERIFY(_heard.isEmpty());                                    // not before the loop turns
    QTRY_COMPARE(_heard.join(u' '), u"changed@a changed@b other@a"_s);
    // Idle posts coalesce the same way.
    for (int i = 0; i < 3; ++i)
        postIdleNotificationWithNameObject(u"idle"_s, a);
    // Waits for the single coalesced idle post on top of the three already heard.
    spinUntil([&] { return _heard.size() >= 4; });
    QCOMPARE(_heard.size(), 4);
    QCOMPARE(_heard.last(), u"idle@a"_s);
    spinUntil([] { return false; }, 200); // nothing more comes, idle or not
    QCOMPARE(_heard.size(), 4);
}

void tst_NotificationQueue::asapComesBeforeIdle()
{
    // The idle post is queued first, yet the ASAP one must come out first.
    postIdleNotificationWithNameObject(u"idle"_s, {});
    postNotificationWithNameObjectUserInfoAtIdle(u"soon"_s, {}, Dictionary::make(), false);
    QCoreApplication::processEvents(); // a busy pass: posted events, never idle
    QCOMPARE(_heard.join(u' '), u"soon@nil"_s);
    spinUntil([&] { return _heard.size() >= 2; });
    QCOMPARE(_heard.join(u' '), u"soon@nil idle@nil"_s);
}

void tst_NotificationQueue::deliveredInsideAModalDialog()
{
    QDialog dialog;
    QStringList heardInside;
    bool dialogWasRunning = false;
    // Runs once dialog.exec has started its loop, so the posts are made and delivered from inside
    // that loop.
    QTimer::singleShot(0, &dialog, [&] {
        dialogWasRunning = dialog.isVisible();
        postNotificationWithNameObjectAtIdle(u"soon"_s, {}, false);
        postIdleNotificationWithNameObject(u"idle"_s, {});
        // Close only once both came through the dialog's own loop.
        auto* poll = new QTimer(&dialog);
        connect(poll, &QTimer::timeout, &dialog, [&] {
            if (_heard.size() >= 2) {
                heardInside = _heard;
                dialog.reject();
            }
        });
        poll->start(5);
        // Closes the dialog after five seconds even if the posts never arrive, leaving heardInside
        // empty so the comparison fails.
        QTimer::singleShot(5000, &dialog, &QDialog::reject);
    });
    dialog.exec();
    QVERIFY(dialogWasRunning);
    QCOMPARE(heardInside.join(u' '), u"soon@nil idle@nil"_s);
}

void tst_NotificationQueue::deliveredWhileAMenuIsOpen()
{
    QMenu menu;
    menu.addAction(u"Item"_s);
    QStringList heardInside;
    // Posts just before the menu opens, so the idle delivery can only come from the menu's own
    // loop.
    connect(&menu, &QMenu::aboutToShow, &menu, [&] { postIdleNotificationWithNameObject(u"idle"_s, {}); });
    QTimer::singleShot(0, &menu, [&] {
        auto* poll = new QTimer(&menu);
        connect(poll, &QTimer::timeout, &menu, [&] {
            if (!_heard.isEmpty()) {
                heardInside = _heard;
                menu.close();
            }
        });
        poll->start(5);
        QTimer::singleShot(5000, &menu, &QMenu::close);
    });
    menu.exec(QPoint(0, 0));
    QCOMPARE(heardInside, QStringList{u"idle@nil"_s});
}

void tst_NotificationQueue::dequeueing()
{
    NotificationCenter center;
    NotificationQueue queue(center);
    QStringList heard;
    int token = 0;
    center.addObserverNameObject(&token, [&](const Notification& n) { heard.append(n.name); }, {}, {});
    const Id s = str(u"s"_s);
    // The waiting list builds up as a from s, then a with no sender absorbed because coalescing is
    // on name alone, then b twice with no coalescing: three entries.
    queue.enqueueNotification({u"a"_s, s, {}}, NotificationQueue::PostingStyle::ASAP,
                              NotificationQueue::CoalescingOnName);
    queue.enqueueNotification({u"a"_s, {}, {}}, NotificationQueue::PostingStyle::WhenIdle,
                              NotificationQueue::CoalescingOnName); // absorbed by name alone
    queue.enqueueNotification({u"b"_s, s, {}}, NotificationQueue::PostingStyle::ASAP, NotificationQueue::NoCoalescing);
    queue.enqueueNotification({u"b"_s, s, {}}, NotificationQueue::PostingStyle::ASAP, NotificationQueue::NoCoalescing);
    QCOMPARE(queue.waitingCount(), 3);
    // Matching on the name b alone removes both b entries, leaving only a.
    queue.dequeueNotificationsMatching({u"b"_s, {}, {}}, NotificationQueue::CoalescingOnName);
    QCOMPARE(queue.waitingCount(), 1);
    // Now bypasses the waiting list and delivers during the call, so it is heard before the a
    // still waiting.
    queue.enqueueNotification({u"now"_s, {}, {}}, NotificationQueue::PostingStyle::Now);
    QCOMPARE(heard, QStringList{u"now"_s});
    QTRY_COMPARE(heard, (QStringList{u"now"_s, u"a"_s}));
}

QTEST_MAIN(tst_NotificationQueue)
#include "tst_NotificationQueue.moc"
