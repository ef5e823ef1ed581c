#include "jux_common/classes/ui/navigator.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>

#include <qcoro/qcorosignal.h>

#include "jux_common/classes/ui/custom_page_route.h"

namespace {

// Carries one page's result to an awaiting coroutine.
class ResultSignal : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
  signals:
    void closed(const QVariant& result);
};

}  // namespace

Navigator::Navigator(QWidget* parent) : QWidget(parent) {
    qApp->installEventFilter(this);
}

Navigator::~Navigator() {
    qApp->removeEventFilter(this);
    // Pages are children and go with the navigator; their callbacks are not called.
}

Navigator* Navigator::of(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* navigator = qobject_cast<Navigator*>(const_cast<QWidget*>(w))) return navigator;
    }
    return nullptr;
}

QWidget* Navigator::currentPage() const {
    return entries_.empty() ? nullptr : entries_.back().page.data();
}

bool Navigator::hasPageBelow(const QWidget* page) const {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].page == page) return i > 0;
    }
    return false;
}

CustomPageRoute* Navigator::transition() const {
    return transition_.data();
}

void Navigator::finishTransition() {
    if (transition_) transition_->finish();
}

QPixmap Navigator::pictureOf(QWidget* page) {
    page->setGeometry(rect());
    if (!page->isVisible()) {
        // Lay the page out without showing it on screen, then take its picture.
        page->setAttribute(Qt::WA_DontShowOnScreen, true);
        page->show();
        QPixmap picture = page->grab();
        page->hide();
        page->setAttribute(Qt::WA_DontShowOnScreen, false);
        return picture;
    }
    return page->grab();
}

void Navigator::showOnTop(QWidget* page) {
    page->setGeometry(rect());
    page->show();
    page->raise();
    for (const Entry& entry : entries_) {
        if (entry.page && entry.page != page) entry.page->hide();
    }
    // Keyboard focus goes into the new page, so that Tab and the keys act there.
    if (!page->isAncestorOf(QApplication::focusWidget())) {
        // The first widget of the page's focus chain that takes focus by Tab.
        QWidget* next = page->nextInFocusChain();
        while (next && next != page &&
               (!page->isAncestorOf(next) || !next->isVisibleTo(page) ||
                !(next->focusPolicy() & Qt::TabFocus) || !next->isEnabled())) {
            next = next->nextInFocusChain();
        }
        if (next && next != page) {
            next->setFocus(Qt::TabFocusReason);
        } else {
            page->setFocus();
        }
    }
}

void Navigator::addPage(QWidget* page, ResultCallback onClosed, std::function<void()> afterShown) {
    finishTransition();
    page->setParent(this);
    page->hide();
    entries_.push_back({page, std::move(onClosed)});
    if (entries_.size() == 1 || !isVisible()) {
        // The first page, or a navigator not on screen yet: nothing to animate.
        showOnTop(page);
        if (afterShown) afterShown();
        emit stackChanged();
        return;
    }
    QPixmap picture = pictureOf(page);
    QPointer<QWidget> guard(page);
    transition_ = new CustomPageRoute(this, std::move(picture), CustomPageRoute::Direction::opening,
                                      [this, guard, afterShown] {
                                          if (guard) showOnTop(guard);
                                          if (afterShown) afterShown();
                                          emit stackChanged();
                                      });
}

void Navigator::push(QWidget* page, ResultCallback onClosed) {
    addPage(page, std::move(onClosed), {});
}

QCoro::Task<QVariant> Navigator::pushForResult(QWidget* page) {
    auto* signal = new ResultSignal(this);
    push(page, [signal](const QVariant& result) { emit signal->closed(result); });
    const QVariant result = co_await qCoro(signal, &ResultSignal::closed);
    // Deleted only now: the resumption is delivered through the signal's object.
    signal->deleteLater();
    co_return result;
}

void Navigator::closeEntry(Entry entry, const QVariant& result) {
    if (entry.page) {
        entry.page->hide();
        entry.page->deleteLater();
    }
    if (entry.onClosed) entry.onClosed(result);
}

void Navigator::pushReplacement(QWidget* page, const QVariant& result) {
    finishTransition();
    if (entries_.empty()) {
        push(page);
        return;
    }
    QPointer<QWidget> replaced = entries_.back().page;
    addPage(page, {}, [this, replaced, result] {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->page == replaced) {
                Entry entry = std::move(*it);
                entries_.erase(it);
                closeEntry(std::move(entry), result);
                break;
            }
        }
    });
}

void Navigator::pushAndRemoveAll(QWidget* page) {
    finishTransition();
    addPage(page, {}, [this, page] {
        std::vector<Entry> removed;
        std::vector<Entry> kept;
        for (Entry& entry : entries_) {
            (entry.page == page ? kept : removed).push_back(std::move(entry));
        }
        entries_ = std::move(kept);
        for (Entry& entry : removed) closeEntry(std::move(entry), {});
    });
}

bool Navigator::pop(const QVariant& result) {
    finishTransition();
    if (!canPop()) return false;
    Entry entry = std::move(entries_.back());
    entries_.pop_back();
    QWidget* below = entries_.back().page;
    if (!isVisible() || !entry.page) {
        if (below) showOnTop(below);
        closeEntry(std::move(entry), result);
        emit stackChanged();
        return true;
    }
    QPixmap picture = pictureOf(entry.page);
    if (below) showOnTop(below);
    entry.page->hide();
    emit stackChanged();
    // The closed page shrinks over the one below; its result is delivered at once, as the
    // caller's code usually reloads the page below while the picture shrinks.
    closeEntry(std::move(entry), result);
    transition_ =
        new CustomPageRoute(this, std::move(picture), CustomPageRoute::Direction::closing, {});
    return true;
}

bool Navigator::popPage(const QWidget* page, const QVariant& result) {
    if (!page || currentPage() != page) return false;
    return pop(result);
}

void Navigator::maybePop() {
    QWidget* page = currentPage();
    if (!page) return;
    if (auto* handler = dynamic_cast<BackHandler*>(page)) {
        if (!handler->onBackRequested()) return;
        // The handler may have navigated itself; only close the page it was asked about.
        if (currentPage() != page) return;
    }
    pop();
}

void Navigator::keyPressEvent(QKeyEvent* event) {
    // Escape and the Back key reach here when the focused widget of the page leaves them unused
    // (text fields do), so that they are the back action everywhere in the page.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        maybePop();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Navigator::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (const Entry& entry : entries_) {
        if (entry.page) entry.page->setGeometry(rect());
    }
    if (transition_) transition_->setGeometry(rect());
}

bool Navigator::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        if (mouse->button() == Qt::BackButton && widget &&
            (widget == this || isAncestorOf(widget))) {
            maybePop();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

#include "navigator.moc"
