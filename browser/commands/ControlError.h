#pragma once
// A command the web view could not carry out: the user is told once and browsing goes on.
#include <QString>

class QWidget;

namespace tw::browser {

// `operation`: "ExecWB" or "Navigate"; other operations show nothing, nor does a window
// that is still loading.
void showControlError(const QString& operation, bool loading, QWidget* parent = nullptr);

}  // namespace tw::browser
