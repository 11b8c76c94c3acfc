#pragma once
// Whole files read or copied in pieces, telling how far the work has come, and refused when a
// file is cut, rewritten or replaced while it is read: the front of one version and the back
// of another is no file at all. Several files can share one progress (a database and its log).
#include <QByteArray>
#include <QString>
#include <functional>

namespace tw::browser {

class WorkProgress;

class SteadyFileRead {
public:
    enum Result { Ok, Unreadable, Changed, Cancelled };

    explicit SteadyFileRead(WorkProgress* progress = nullptr);

    // The bytes all files of this work will bring, so the progress runs over all of them;
    // without it each file is the whole.
    void expect(qint64 totalBytes);

    Result read(const QString& path, QByteArray& bytes);
    // `to` is made new, readable by the user only.
    Result copy(const QString& from, const QString& to);

    // The size of a file; 0 when there is none.
    static qint64 sizeOf(const QString& path);

private:
    Result each(const QString& path, const std::function<bool(const char*, qint64)>& sink);

    WorkProgress* progress_;
    qint64 done_ = 0;
    qint64 total_ = -1;
};

}  // namespace tw::browser
