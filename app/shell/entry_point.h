// The entry point of the application library, called by the program `varn` after it has loaded
// the library. Runs the start-up sequence and the event loop and returns the program's exit code.
//
// Start-up, in order: the toolkit (QApplication) is made ready; the per-user application-support
// folder (QStandardPaths::AppDataLocation) is created and the local record store is opened in it
// (the nine kinds registered, the nine boxes opened in order, each compacted; a box that fails
// makes the boxes opened before it be deleted, logged only, and start-up goes on); the interface
// language is chosen from the system; the shell VarnApp is built and its window shown and given
// the keyboard focus. The arguments are the program's own, UTF-8.
#pragma once

#include <QtGlobal>

extern "C" Q_DECL_EXPORT int varn_app_main(int argc, char** argv);
