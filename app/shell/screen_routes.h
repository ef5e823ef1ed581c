// ScreenRoutes: the screens of the schedule views and the dialogs of the settings, as the main
// flow opens them. One place that knows their constructors, so that the screens of the main flow
// only say where they go.
#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

#include "app/blocs/app_bloc.h"
#include "app/classes/schedule.h"
#include "app/models/term.h"
#include "app/models/user.h"

namespace ScreenRoutes {

// Tells the screens of the schedule views and the policy where they lead back into the main flow
// (the main screen after the location choice, the login screen after the account deletion).
// Called by the shell; calling it again does nothing.
void install();

// The location choice, from the top of the tree.
QWidget* locationScreen(AppBloc& bloc);
// The privacy policy; with the account deletion item when `withDeletion`.
QWidget* policyScreen(AppBloc& bloc, bool withDeletion);
QWidget* nextTermsScreen(AppBloc& bloc);
QWidget* prevTermsScreen(AppBloc& bloc);
// The bags collected on `term`.
QWidget* bagListScreen(AppBloc& bloc, RecordPtr<Term> term);
// The sorting guide of the user's location.
QWidget* locationFractionsScreen(AppBloc& bloc, const Schedule& schedule);
// The reminder settings of `user`; completes with the edited user, or null when cancelled.
QCoro::Task<RecordPtr<User>> settingsDialog(QWidget* parent, RecordPtr<User> user);

}  // namespace ScreenRoutes
