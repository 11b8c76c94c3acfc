#pragma once
// The offer to switch to online surfing when a connection is found, and the profile's
// "Connection Check" value that remembers how often the user wants to be asked.
#include <QString>
#include <QVariant>
#include <functional>

namespace tw::library {

class RegistryAccess;

class ConnectionCheck {
public:
    // What the user did in the question window.
    struct Answer {
        bool yes = false;
        bool notThisSession = false;  // "Don't ask me again this session"
        bool never = false;           // "Don't ever ask me again"
    };
    using IsConnected = std::function<bool()>;
    using Ask = std::function<Answer(const QString& message)>;

    static QString valueName();
    // The question, with single line feeds between its lines.
    static QString message();

    // False when the stored value says not to ask (the number 1 or 2).
    static bool mayAsk(const QVariant& stored);
    // 1 for this session only (it wins over "never"), 2 for never, else 0.
    static qint32 valueToStore(const Answer& answer);

    // Asks when connected and allowed, stores the answer's value in the current profile
    // and returns True for Yes. Without a connection nothing is read or written.
    static bool ConnectCheck(RegistryAccess& registry, const IsConnected& connected,
                             const Ask& ask);
};

}  // namespace tw::library
