#pragma once
// An X display of the test's own (an Xvfb server on a free number), named by DISPLAY while
// it lives: what reaches it comes from the test and the programs the test starts.
#include <QByteArray>
#include <QProcess>

namespace tw::test {

class XvfbDisplay {
public:
    XvfbDisplay();
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // False when Xvfb is not installed or did not come up.
    bool running() const { return running_; }

private:
    QProcess server_;
    QByteArray oldDisplay_;
    bool running_ = false;
};

}  // namespace tw::test
