#pragma once
// A run-time error raised by a library operation that the caller is meant to see
// (the picture windows' load failures). Header-only so both sides of the library
// boundary share one definition.
#include <QString>
#include <cstdint>
#include <exception>

namespace tw30plus {

class ComError : public std::exception {
public:
    ComError(std::int32_t number, QString description)
        : number_(number), description_(std::move(description)), what_(description_.toUtf8()) {}
    std::int32_t number() const noexcept { return number_; }
    const QString& description() const noexcept { return description_; }
    const char* what() const noexcept override { return what_.constData(); }

private:
    std::int32_t number_;
    QString description_;
    QByteArray what_;
};

// The object-error base + 1000, the number every picture-loading failure carries.
inline constexpr std::int32_t kErrPictureMissing = static_cast<std::int32_t>(0x800403E8u);

}  // namespace tw30plus
