#pragma once
// Whether an Internet connection is configured on this machine.
namespace tw::library {

class NetworkState {
public:
    // True with a default route, or when the system's network service says the Internet
    // (or at least a site beyond this machine) can be reached. While the route tables
    // are handed in from outside (DefaultRoute::tablesOverridden) only they count.
    static bool IsConnected();
};

}  // namespace tw::library
