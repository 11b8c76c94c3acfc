/*
 * Marks a class as exported from its shared library, even when the build hides symbols by default.
 */
#pragma once
#define TW_DIALOGS_EXPORT __attribute__((visibility("default")))
