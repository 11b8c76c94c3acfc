#pragma once
// Where downloads are offered to go: the desktop's download folder, else ~/Downloads (made
// for the user alone when missing).
#include <QString>

namespace tw::browser {

class DownloadFolder {
public:
    static QString path();
};

}  // namespace tw::browser
