#pragma once
// The page text size: five steps, 0 smallest to 4 largest, kept as "FontSize".
#include <QString>
#include <QVariant>
#include <optional>

namespace tw::browser {

class FontSize {
public:
    static constexpr int kDefault = 2;
    // "Size0".."Size4" give their number; anything else is not a size command.
    static std::optional<int> fromCommand(const QString& command);
    // The stored setting: a number from 0 to 4, otherwise the default.
    static int fromSetting(const QVariant& stored);
    static QString command(int size) { return QStringLiteral("Size") + QString::number(size); }
};

}  // namespace tw::browser
