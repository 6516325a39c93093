/*
 * Tests removing every item of a menu. The menu must be told of each removal in its own order of
 * items. Actions the menu created are deleted. An action shared with another menu stays there, and
 * the submenu object survives. RemovalLog records the ActionRemoved events through an event
 * filter.
 */
#include <tzkit/Widgets/TzNSMenuAdditions.h>

#include <QApplication>
#include <QActionEvent>
#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The actions a widget is told are removed, in order.
class RemovalLog : public QObject
{
public:
    QList<QAction*> removed;

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ActionRemoved)
            removed.append(static_cast<QActionEvent*>(event)->action());
        // Returns false so the menu still handles each event itself.
        return false;
    }
};

} // namespace

class tst_TzNSMenuAdditions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void removesEveryItemInOrder()
    {
        QMenu menu;
        QMenu other;
        QAction shared(u"Shared"_s);
        other.addAction(&shared);
        QPointer<QAction> first = menu.addAction(u"First"_s);
        menu.addAction(&shared);
        menu.addSeparator();
        QPointer<QMenu> submenu = menu.addMenu(u"More"_s);
        QPointer<QAction> last = menu.addAction(u"Last"_s);
        // The snapshot is taken before removal: First, Shared, the separator, the submenu's action
        // and Last.
        const QList<QAction*> items = menu.actions();
        QCOMPARE(items.size(), 5);

        RemovalLog log;
        menu.installEventFilter(&log);
        tz::removeAllItems(menu);
        QVERIFY(menu.actions().isEmpty());
        QCOMPARE(log.removed, items);
        // The menu's own actions go with it; the shared one stays in the other menu.
        QVERIFY(!first);
        QVERIFY(!last);
        QCOMPARE(other.actions(), QList<QAction*>{&shared});
        // The QMenu that addMenu created belongs to the menu, which still exists, so only its
        // action goes.
        QVERIFY(submenu);
    }

    void emptyMenuStaysEmpty()
    {
        QMenu menu;
        RemovalLog log;
        menu.installEventFilter(&log);
        tz::removeAllItems(menu);
        QVERIFY(menu.actions().isEmpty());
        // No items, so not a single ActionRemoved event.
        QVERIFY(log.removed.isEmpty());
    }
};

QTEST_MAIN(tst_TzNSMenuAdditions)
#include "tst_TzNSMenuAdditions.moc"
