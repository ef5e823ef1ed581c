// SynchronizationScreen: brings every record kind up to date from the service with a progress
// ring, then replaces itself:
//   SynchronizationSuccessful, location required -> LocationScreen
//   SynchronizationSuccessful otherwise          -> MainScreen
//   SynchronizationFailed                        -> the message in the snack bar, then MainScreen
// It adds SynchronizationEvent once when made and rebuilds on SynchronizationInProgress only:
// the ring moves to the state's progress and reads it with one decimal ("11.1%"); before the
// first progress state the ring is empty and reads "0%".
#pragma once

#include "app/screens/mains/main_flow_screen.h"

class ProgressRingWidget;

class SynchronizationScreen : public MainFlowScreen {
    Q_OBJECT

  public:
    explicit SynchronizationScreen(AppBloc& bloc, QWidget* parent = nullptr);

    // The text inside the ring for a progress state's value: 1/9 -> "11.1%".
    static QString percentText(double progress);
    ProgressRingWidget* ring() const { return ring_; }

  protected:
    bool rebuildsOn(const AppState& state) const override;
    void react(const std::shared_ptr<const AppState>& state) override;
    QWidget* build(const std::shared_ptr<const AppState>& state) override;

  private:
    ProgressRingWidget* ring_ = nullptr;
    qreal drawn_ = 0;  // the value the ring shows, where the next movement starts
    bool left_ = false;
};
