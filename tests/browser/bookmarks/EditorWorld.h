#pragma once
// What every test of the bookmark editor's window starts from: a private world, the scripted
// dialogs, the library stand-in and Anna's settings; the editor and the properties dialog's
// runner are taken down again afterwards.
#include <gtest/gtest.h>

#include <QPointer>

#include "browser/bookmarks/frmBmkEdit.h"
#include "browser/bookmarks/frmProp.h"
#include "browser/program/Module1.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tests/support/FakeLibrary.h"
#include "tests/support/TestEnvironment.h"

template <class Base = ::testing::Test>
class EditorWorld : public Base {
protected:
    tw::test::TestEnvironment env;
    tw::platform::ScriptedDialogs dialogs;
    tw::test::FakeLibrary library;
    QPointer<tw::browser::frmBmkEdit> editor;

    void SetUp() override {
        tw::browser::resetModule1();
        tw::browser::Module1& m = tw::browser::module1();
        m.libraryObject = &library;
        m.appPath = env.programFolder();
        m.userKey = "\\TidewakeBrowser\\Users\\Anna";
    }
    void TearDown() override {
        delete editor;
        tw::browser::frmBmkEdit::propertiesRunner() = [](tw::browser::frmProp& d) {
            d.exec();
            return !d.tag().isEmpty();
        };
        tw::browser::resetModule1();
    }
};
