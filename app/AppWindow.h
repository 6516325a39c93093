// The controller of the device window: two device tables (connected and supported drives),
// the details pane, the eject button and the main menu. The program has one (appWindow());
// its method groups live in the AppWindow*.cpp files named after them.
#pragma once

#include <tzkit/Foundation/Array.h>
#include <tzkit/Foundation/Dictionary.h>
#include "app/ExportPresenters.h"
#include "app/DiscRecording/DRDevice.h"
#include "app/TablePrinting.h"
#include "app/DiscRecording/DRNotificationCenter.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTableView>

#include <memory>

struct DeviceColumn;
class DriveService;
class ElidedLabel;
class PrintInfo;
class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMouseEvent;
class QMainWindow;
class QPrinter;
class QPushButton;
class QTextEdit;
class QToolButton;

namespace Ui {
class AppWindow;
}

class AppWindow final : public QObject
{
    Q_OBJECT
public:
    using ArrayPtr = std::shared_ptr<const tz::Array>;

    // The single instance: made and loaded (window shown) on the first call, the same one on
    // every later call (which ignores its arguments). The caller keeps it alive; once all
    // holders let go, the next call makes a new one.
    [[nodiscard]] static std::shared_ptr<AppWindow> appWindow(DriveService& service,
                                                              std::shared_ptr<const PrintInfo> printInfo = {});

    // Empty tables and no row detailed; the layout loads on the first call of window(). The
    // window shows the service's drives and its profile's models (the service outlives the
    // window) and prints with the print settings given (the defaults when none are).
    explicit AppWindow(DriveService& service, std::shared_ptr<const PrintInfo> printInfo = {});
    ~AppWindow() override;
    AppWindow(const AppWindow&) = delete;
    AppWindow& operator=(const AppWindow&) = delete;

    // The controller's window. The first call loads the layout "AppWindow" and runs windowDidLoad.
    QMainWindow* window();
    [[nodiscard]] bool isWindowLoaded() const { return _window != nullptr; }

    // Outlets: nullptr until the layout is loaded.
    [[nodiscard]] QTableView* connectedTable() const;
    [[nodiscard]] QTextEdit* detailText() const;
    [[nodiscard]] QTableView* supportedTable() const;
    [[nodiscard]] QLabel* count() const;
    [[nodiscard]] QPushButton* ejectButton() const;
    [[nodiscard]] QToolButton* iconButton() const;
    // Filters the supported table as the user types (model and manufacturer, any letter case).
    [[nodiscard]] QLineEdit* searchField() const;
    // Over the connected table while it has no rows: "No optical drives connected".
    [[nodiscard]] QLabel* emptyConnectedLabel() const { return _emptyConnectedLabel; }
    // Over the supported table while the search matches none of its drives.
    [[nodiscard]] QLabel* noMatchLabel() const { return _noMatchLabel; }
    // The status bar's lasting text: the profile in use and where the drives come from,
    // shortened in the middle when the bar is narrow (fullText() has all of it).
    [[nodiscard]] ElidedLabel* sourceLabel() const { return _sourceLabel; }
    // Over the tables while the profile or the drive simulation is unusable: what is wrong
    // with which file, in whole sentences (problemText()); hidden otherwise.
    [[nodiscard]] QFrame* problemBanner() const { return _problemBanner; }
    [[nodiscard]] QLabel* problemText() const { return _problemText; }
    // The menu a right click on a row opens: Eject, Copy, Save Details….
    [[nodiscard]] QMenu* rowContextMenu() const { return _rowContextMenu; }
    // The menu a right click on the connected table's header opens: a check item per optional
    // column (Device, Serial), which are hidden until the user shows them.
    [[nodiscard]] QMenu* columnsMenu() const { return _columnsMenu; }
    // A menu item by its name in the layout ("actionSaveConnectedsAsText", "actionPrintDocument",
    // ...); nullptr before loading or for an unknown name.
    [[nodiscard]] QAction* menuItem(const QString& objectName) const;

    // --- accessors: the row arrays are replaced whole, never changed in place.
    [[nodiscard]] const ArrayPtr& supporteds() const { return _supporteds; }
    void setSupporteds(const ArrayPtr& supporteds);
    [[nodiscard]] const ArrayPtr& connecteds() const { return _connecteds; }
    void setConnecteds(const ArrayPtr& connecteds);
    [[nodiscard]] QTableView* viewLastDetailed() const { return _viewLastDetailed; }
    void setViewLastDetailed(QTableView* view);
    [[nodiscard]] qint32 rowLastDetailed() const { return _rowLastDetailed; }
    void setRowLastDetailed(qint32 row) { _rowLastDetailed = row; }

    // --- device tables
    // One row per attached drive, in the service's order.
    void buildConnectedsTable();
    // One row per personality of the device-support profile, in file order.
    void buildSupportedTable();
    // buildSupportedTable, reloads supportedTable and sets the count label.
    void buildTables();

    // --- tableDataSourceMethods: nil, 0 or nil for a table that is neither of the two, and
    // for a row outside the table. Rows are in model order (the row arrays' order), whatever
    // order the tables are sorted in or which rows the search shows.
    [[nodiscard]] tz::DictionaryPtr tableViewDictForRow(const QTableView* table, int row) const;
    [[nodiscard]] int numberOfRowsInTableView(const QTableView* table) const;
    // The row's value under the column's identifier (a row key).
    [[nodiscard]] tz::Id tableViewObjectValueForTableColumnRow(const QTableView* table, const QString& columnIdentifier,
                                                               int row) const;
    // The same with the identifier as a key object, as the table models keep it: no key is made per cell.
    [[nodiscard]] tz::Id tableViewObjectValueForTableColumnRow(const QTableView* table, const tz::Id& columnKey,
                                                               int row) const;

    // --- notificationHandlerMethods
    void handleDeviceListChangedNotice(const DRNotification& notification);
    void handleDeviceStatusChangedNotice(const DRNotification& notification);

    // --- tableDelegateMethods and the details pane. Rows here are model rows (see above);
    // the view's own rows are mapped to them.
    void tableViewSelectionDidChange(QTableView* table);
    // clickedRow: the model row the click hit, -1 for none.
    void doClick(QTableView* table, int clickedRow);
    void updateDetailsForTableRow(QTableView* table, int row);
    void updateDetailsForSelectedDeviceIfAppropriate();
    // The selected model row of a single-selection table; -1 when none is.
    [[nodiscard]] static int selectedRow(const QTableView* table);
    // Selects the model row in the table (mapped to where the view shows it); -1 clears.
    static void selectRow(QTableView* table, int row);

    // --- device actions
    // The drive the details pane shows, while it shows a connected row that is also selected;
    // nil otherwise (a supported drive, a drive that has left, another row highlighted).
    [[nodiscard]] DRDevicePtr detailedDevice() const;
    // The eject button and item: enabled while there is a detailedDevice and no answer from a
    // drive is pending; "Close Tray" while its tray is open, else "Eject".
    void updateEjectButton();
    // The eject button: acts on detailedDevice only; closes an open tray, else ejects the
    // medium. The drive answers later: until then the button is disabled and further presses
    // do nothing. A failure is logged and shown in the status bar with its likely reason.
    void doEject(const QObject* sender);
    [[nodiscard]] bool isEjectPending() const { return _ejectPending; }
    // A notice or failure in the status bar for statusMessageTimeout, or until the next one
    // replaces it; an empty message clears the bar.
    void showStatusMessage(const QString& message);
    static constexpr int statusMessageTimeout = 10'000; // milliseconds
    // The selected row of a table as text: its cells in the order the columns are shown,
    // separated by tabs, ended by "\n"; empty without a selected row.
    [[nodiscard]] static QString selectedRowText(const QTableView* table);
    // Edit > Copy acts on the widget with the focus: the details pane and the search box copy
    // their selected text, a table its selected row; without any of them focused, the row of
    // the table the pane shows.
    void copy();
    // Help > About: version, licence and the profile in use, in a box that does not block.
    [[nodiscard]] QString aboutText() const;
    void showAbout();
    // A command of the main menu, declared once: the layout's item, the tag its handler reads
    // (-1: none), its action selector, what it does with the item as the sender, and the
    // menuValidationFor... method that enables it (nullptr: always enabled). The validation
    // method is the one the action's selector names by convention (TzValidateMenuItem).
    struct Command
    {
        const char* item;
        int tag;
        const char* action;
        void (*perform)(AppWindow& window, const QObject* sender);
        const char* validation;
    };
    [[nodiscard]] static const QList<Command>& commands();
    // What is wrong with the commands' validation methods: each one named that the window
    // lacks (as a Q_INVOKABLE bool taking the item) or that is not its action's by convention.
    // Empty when all is well; checked at start-up in debug builds.
    [[nodiscard]] static QStringList validationProblems(const QList<Command>& commands = AppWindow::commands());

    // Whether a menu item is enabled now: TzValidateMenuItem with the window as the target,
    // so the menuValidationFor... methods below decide the commands they name.
    [[nodiscard]] bool validateMenuItem(const QAction* item) const;

    // --- menuValidation (AppWindowMenuValidation.cpp): the detail commands need details to
    // act on; Eject needs a detailed connected drive.
    Q_INVOKABLE bool menuValidationForDoSaveDetailAsText(QAction* item) const;
    Q_INVOKABLE bool menuValidationForDoPrintDetailView(QAction* item) const;
    Q_INVOKABLE bool menuValidationForDoEject(QAction* item) const;

    // --- privateMethods: export and printing. Menu items carry a "tag": 0 the connected
    // table, 1 the supported table; printDocument prints the whole window for any other tag.
    // The table as text (TableText): titles, then rows, in the current column order.
    [[nodiscard]] QString tableToText(const QTableView* table) const;
    // Writes the table's text atomically as UTF-8. False when that failed (logged); a file
    // already at the path is then left as it was.
    bool saveTableAsTextToPath(const QTableView* table, const QString& path);
    // Save panel (".txt", the suggested name); on cancel nothing. Else writes the table's text
    // (the rows the table shows, in its order) and has the file opened in the user's default
    // application; when the write failed, an alert names the file and the reason instead.
    void saveTableAsTextWithName(const QTableView* table, const QString& suggestedName);
    // Tag 0: the connected table as "Connected Devices"; tag 1: the supported table as
    // "Supported Burners"; any other tag: nothing.
    void doSaveTableAsText(const QObject* sender);
    // As saveTableAsTextWithName with the view's plain characters and "Item Detail.txt".
    void saveTextView(const QTextEdit* view);
    void doSaveDetailAsText(const QObject* sender);
    // Print dialog on a printer set up with the shared page layout, then prints the sender's
    // table (the rows it shows, in its order) or the whole window.
    void printDocument(const QObject* sender);
    void doPrintDetailView(const QObject* sender);
    void updateColumnMinWidthsForTable(QTableView* table);
    // Where a printed page of the table ends (TablePrinting::adjustPageHeightNew with the
    // table's row height).
    [[nodiscard]] static float adjustPageHeightNew(const QTableView& table, float top, float proposedBottom,
                                                   float limit);
    // The save panel, "open" and print dialog the commands above use; tests replace them.
    [[nodiscard]] ExportPresenters& exportPresenters() { return _exportPresenters; }

    // --- windowDelegateMethods
    // Stops the device notifications and remembers the window's geometry.
    void windowWillClose();

Q_SIGNALS:
    // Help > Burner Catalogue Help; the application delegate opens the help.
    void showHelpWindowRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void windowDidLoad();
    void setUpTable(QTableView* table, const QList<DeviceColumn>& columns);
    // Hides the columns from firstOptional on and offers them in the header's menu.
    void setUpColumnsMenu(QTableView* table, int firstOptional);
    // Wires every command to its item (tag, selector, handler), the row menu, and validation of
    // each menu as it is about to show.
    void connectMenuItems();
    void reloadData(QTableView* table);
    void validateDetailItems();
    // A press on a table's viewport: one below the rows is a click on no row.
    void tableViewportPressed(QTableView* table, const QMouseEvent& press);
    void tableContextMenuRequested(QTableView* table, const QPoint& position);
    void setUpStatusBar();
    void setUpEmptyState();
    void updateEmptyState();
    // The details pane's row built again (its colours follow the pane's palette).
    void redrawDetails();
    // Names and descriptions for screen readers.
    void setUpAccessibility();
    // The search box filters the supported table; Escape clears it; a label says when nothing matches.
    void setUpSearch();
    void filterSupportedTable(const QString& text);
    // The Model column takes the spare width (ColumnWidths::stretchColumn).
    void stretchModelColumn(QTableView* table);
    void reportDataFileProblems();
    // "Name connected" or "Name disconnected" in the status bar, for a drive that came or went
    // while the window was open.
    void announce(const DRNotification& notification);
    // Heads the details of a drive that has left with "Disconnected <date>".
    void markDetailsDisconnected();
    [[nodiscard]] DRDevicePtr deviceAtRow(int row) const;
    [[nodiscard]] int rowOfDevice(const DRDevicePtr& device) const;
    bool saveTextToPath(const QString& text, const QString& path, QString* error = nullptr);
    // Saves; then opens the file, or alerts with the reason when it could not be written.
    void saveAndOpen(const QString& text, const QString& path);
    void setEjectPending(bool pending);
    void print(const std::function<bool(QPrinter&)>& printOn);
    // What a printout's pages carry at the top: the title and the date and time now.
    [[nodiscard]] static TablePrinting::PageHeader pageHeader(const QString& title);
    // The print settings' centring, for the printouts that honour it (tables and the window).
    [[nodiscard]] TablePrinting::Centering centering() const;
    void restoreWindowState();
    void saveWindowState() const;

    DriveService& _service;
    std::shared_ptr<const PrintInfo> _printInfo;
    std::unique_ptr<Ui::AppWindow> _ui;
    std::unique_ptr<QMainWindow> _window;
    ArrayPtr _supporteds;
    ArrayPtr _connecteds;
    QPointer<QTableView> _viewLastDetailed;
    qint32 _rowLastDetailed = -1;
    bool _ejectPending = false;
    ExportPresenters _exportPresenters;
    QString _profileProblem; // what is wrong with the profile read last; empty when sound
    // Above 0 while the program, not the user, changes the tables (rows come, go, are filtered
    // or sorted): selection changes then leave the details pane as it is.
    int _rearrangingTables = 0;
    QLabel* _emptyConnectedLabel = nullptr;
    QLabel* _noMatchLabel = nullptr;
    ElidedLabel* _sourceLabel = nullptr;
    QFrame* _problemBanner = nullptr;
    QLabel* _problemText = nullptr;
    QMenu* _rowContextMenu = nullptr;
    QMenu* _columnsMenu = nullptr;
};
