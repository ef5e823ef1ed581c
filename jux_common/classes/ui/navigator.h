// Navigator: the stack of screens inside the one main window.
//
// A page is any QWidget; the navigator takes ownership of it and keeps it at its own size. Every
// change is animated by CustomPageRoute. Closed pages are deleted later (deleteLater), so an action
// may close the page it belongs to. At most one transition runs at a time: a navigation asked
// during a transition first finishes the running one.
//
// The back action - Escape, the mouse's back button, the back arrow of a ScreenWidget - asks the
// current page first: a page that implements BackHandler may refuse it or do something else
// instead (return false); otherwise the page closes when there is a page below it.
#pragma once

#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <vector>

#include <qcoro/qcorotask.h>

class CustomPageRoute;

class BackHandler {
  public:
    virtual ~BackHandler() = default;
    // Called on the back action while this page is on top. True lets the navigator close it;
    // false keeps it (the page has refused, or handled the action itself).
    virtual bool onBackRequested() = 0;
};

class Navigator : public QWidget {
    Q_OBJECT

  public:
    using ResultCallback = std::function<void(const QVariant& result)>;

    explicit Navigator(QWidget* parent = nullptr);
    ~Navigator() override;

    // The navigator that holds `widget` (walking up its parents), or null.
    static Navigator* of(const QWidget* widget);

    // Opens `page` on top; `onClosed` receives its result when it closes (an invalid QVariant
    // when closed without one).
    void push(QWidget* page, ResultCallback onClosed = {});
    // The same, awaited: completes with the page's result when it closes.
    QCoro::Task<QVariant> pushForResult(QWidget* page);
    // Opens `page` in place of the current page, which closes with `result`.
    void pushReplacement(QWidget* page, const QVariant& result = {});
    // Opens `page` and closes every other page.
    void pushAndRemoveAll(QWidget* page);
    // Closes the current page with `result` when there is a page below it; false otherwise.
    bool pop(const QVariant& result = {});
    // Closes `page` with `result` if it is the current page (a page closing itself).
    bool popPage(const QWidget* page, const QVariant& result = {});
    // The back action: asks the current page (BackHandler), then pops if allowed.
    void maybePop();

    int depth() const { return static_cast<int>(entries_.size()); }
    bool canPop() const { return depth() > 1; }
    QWidget* currentPage() const;
    // Whether a page lies below `page` in the stack.
    bool hasPageBelow(const QWidget* page) const;
    // The running transition, or null.
    CustomPageRoute* transition() const;
    // Ends the running transition at once.
    void finishTransition();

  signals:
    void stackChanged();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Entry {
        QPointer<QWidget> page;
        ResultCallback onClosed;
    };

    void addPage(QWidget* page, ResultCallback onClosed, std::function<void()> afterShown);
    void showOnTop(QWidget* page);
    QPixmap pictureOf(QWidget* page);
    void closeEntry(Entry entry, const QVariant& result);

    std::vector<Entry> entries_;
    QPointer<CustomPageRoute> transition_;
};
