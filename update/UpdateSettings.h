#pragma once
// The update program's configuration: build settings, with environment overrides so that
// tests can point it at a local server and their own signing key.
#include <QString>

namespace tw::update {

class UpdateSettings {
public:
    // host[:port] of the product's update server; $TIDEWAKE_UPDATE_SERVER overrides.
    static QString serverName();
    // The manifest's address on that server.
    static QString manifestUrl();
    // The product's Ed25519 public key in hexadecimal; $TIDEWAKE_UPDATE_PUBLIC_KEY overrides.
    static QString publicKey();
    // Where users report faults.
    static QString bugAddress();
};

}  // namespace tw::update
