#pragma once
// The product's address book: fixed keys to addresses of the product site, its mail
// addresses and the outside services. The product domain and the search service come
// from the build settings unless TIDEWAKE_PRODUCT_DOMAIN / TIDEWAKE_SEARCH_URL are set.
#include <QString>

namespace tw::library {

class UrlTable {
public:
    // The address for `sKey` (letter case ignored); empty text for an unknown key.
    static QString GetUrl(const QString& sKey);

    static QString productDomain();
    // "http://www." + domain + "/browser", without a trailing slash.
    static QString productSite();
    static QString searchUrl();
};

}  // namespace tw::library
