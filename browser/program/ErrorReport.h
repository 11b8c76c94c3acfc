#pragma once
// The general report of run-time errors that handlers catch.
#include <QString>

#include "browser/program/RuntimeError.h"

namespace tw::browser {

// Offers to continue or quit; returns only when the user continues (or when a test's
// endProcess returns). locationCode: four hexadecimal digits.
void reportError(const QString& locationCode, const RuntimeError& error);

// The address that error messages give for support.
QString supportContact();

}  // namespace tw::browser
