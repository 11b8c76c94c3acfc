#pragma once
// A site or a proxy that asks for a user name and password: the user is asked through the
// dialogs service with the host and the realm. Nothing of the answer is kept or written
// anywhere; the engine holds it for the rest of the run as it does for any sign-in.
class QWebEnginePage;

namespace tw::platform {

class SignInPrompts {
public:
    // Answers the sign-in requests of `page` for the rest of its life.
    static void watch(QWebEnginePage* page);
};

}  // namespace tw::platform
