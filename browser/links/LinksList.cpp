/*
 * Hands all callers one process-wide list, created on the first call.
 */
#include "browser/links/LinksList.h"

namespace tw::browser {

LinksList& linksList() {
    static LinksList list;
    return list;
}

}  // namespace tw::browser
