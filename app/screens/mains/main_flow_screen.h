// MainFlowScreen: what the screens of the main flow share in how they follow the state machine.
//
// A screen shows one content widget, which it builds from the last state of its own family
// (rebuildsOn) - or from the state current when the screen was made, whatever its kind, so that
// a screen opened while one of its states is current shows it at once. Every state delivered
// while the screen lives goes to react() exactly once, before any rebuild it causes. A change of
// the interface language (QEvent::LanguageChange with a new default locale) rebuilds the content
// and calls languageChanged().
//
// Rebuilds run later on the event loop, coalesced: a burst of states builds once, from the last
// of them; the old content is deleted later, so no widget of it vanishes while Qt is still
// delivering an event to it. Derived screens call start() at the end of their constructor.
#pragma once

#include <QLocale>
#include <QWidget>
#include <memory>

#include "app/blocs/app_bloc.h"

class Navigator;

class MainFlowScreen : public QWidget {
    Q_OBJECT

  public:
    AppBloc& bloc() const { return bloc_; }
    // The state the present content was built from.
    const std::shared_ptr<const AppState>& shownState() const { return shown_; }
    QWidget* content() const { return content_; }
    // Builds now when a rebuild is pending (tests and pictures).
    void flushBuild();

  protected:
    MainFlowScreen(AppBloc& bloc, QWidget* parent);

    // Subscribes to the bloc and builds the first content.
    void start();
    virtual bool rebuildsOn(const AppState& state) const = 0;
    virtual void react(const std::shared_ptr<const AppState>& state) { (void)state; }
    // Makes the content for `state` (never null).
    virtual QWidget* build(const std::shared_ptr<const AppState>& state) = 0;
    virtual void languageChanged() {}

    // Asks for a rebuild from the shown state.
    void scheduleBuild();
    // The navigator holding this screen (null before it is pushed).
    Navigator* navigator() const;
    // Replaces this screen with `next` (when it is held by a navigator).
    void replaceWith(QWidget* next);

    void changeEvent(QEvent* event) override;

  private:
    void onState(std::shared_ptr<const AppState> state);

    AppBloc& bloc_;
    std::shared_ptr<const AppState> shown_;
    QWidget* content_ = nullptr;
    bool buildPending_ = false;
    QLocale::Language language_;
};
