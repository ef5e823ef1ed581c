// BlocScreen: the base of the screens that follow the state machine. It holds the AppBloc, shows
// one ScreenWidget frame at a time (a rebuild replaces the whole frame) and hands the derived
// screen every state that the bloc emits after the screen was made, once each, in order.
//
// Language: the screens word their texts with AppLocalizations::of(), the edition of the
// application's default locale. The shell switches the language by setting the default locale
// and then sending QEvent::LanguageChange to the widgets (as installing a translator does); the
// screen then calls onLanguageChanged() once, from the event loop, however many of those events
// arrive together.
//
// Helpers for the frames: the loading body, the centred list of items with the 4-pixel gap that
// scrolls by drag, and a title tile.
#pragma once

#include <QScrollArea>
#include <QWidget>
#include <memory>

#include "app/blocs/app_bloc.h"
#include "app/translations/translations.h"

class QVBoxLayout;
class ScreenWidget;

class BlocScreen : public QWidget {
    Q_OBJECT

  public:
    explicit BlocScreen(AppBloc& bloc, QWidget* parent = nullptr);
    ~BlocScreen() override;

    AppBloc& bloc() const { return bloc_; }
    // The frame shown now (null before the first build).
    ScreenWidget* frame() const { return frame_; }
    // The catalogue edition in force.
    static const AppLocalizations& words() { return AppLocalizations::of(); }

    // The body of a screen that waits: CustomProgressWidget with progress_loading.
    static QWidget* loadingBody();
    // A vertically scrolling, centred list of `items` separated by 4 pixels, that scrolls with
    // the drag behaviour of CustomScrollBehavior. The list takes ownership of the items.
    static QScrollArea* itemList(const QList<QWidget*>& items);

  protected:
    // Shows `frame` in place of the frame shown now (deleted later).
    void setFrame(ScreenWidget* frame);
    // Every state the bloc emits from now on, once each.
    virtual void onState(const std::shared_ptr<const AppState>& state) = 0;
    // The language has changed: rebuild (and reload where the screen does so).
    virtual void onLanguageChanged() = 0;

    void changeEvent(QEvent* event) override;

  private:
    AppBloc& bloc_;
    QVBoxLayout* layout_;
    ScreenWidget* frame_ = nullptr;
    bool languagePending_ = false;
};
