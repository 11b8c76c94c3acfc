# Build settings: product addresses, versions and keys. Neutral defaults under the
# reserved .example domain; the environment variables named in the code override the
# addresses at run time.
set(TW_PRODUCT_DOMAIN "tidewake.example" CACHE STRING "Product domain")
set(TW_SEARCH_URL "http://search.tidewake.example/search?q=" CACHE STRING "Search service address")
set(TW_TRANSLATE_URL "http://translate.tidewake.example/translate" CACHE STRING "Translation service base address")
set(TW_ICQ_URL "http://wwp.icq.example" CACHE STRING "Web pager service of the ICQ message window (TIDEWAKE_ICQ_URL overrides)")
set(TW_INFO_EMAIL "info@tidewake.example" CACHE STRING "Product information e-mail address")
set(TW_BUG_EMAIL "bugs@tidewake.example" CACHE STRING "Product bug-report e-mail address")
set(TW_ALTAVISTA_URL "http://www.altavista.example/" CACHE STRING "Home page of the AltaVista search site")
set(TW_YAHOO_URL "http://www.yahoo.example/" CACHE STRING "Home page of the Yahoo site")
set(TW_SUPPORT_ADDRESS "support@tidewake.example" CACHE STRING "Built-in support address of the error report")

set(TW_UPDATE_SERVER "update.tidewake.example" CACHE STRING "Update server of twupdate (host[:port])")
set(TW_UPDATE_SCHEME "http" CACHE STRING "Scheme of the update manifest's address (http or https)")
# The maker's Ed25519 public key (64 hexadecimal digits) that every setup program's
# manifest entry must be signed with (tools/twsign). Empty: this build runs no update.
set(TW_UPDATE_PUBLIC_KEY "" CACHE STRING "Public key that signs update setup programs")
if(NOT TW_UPDATE_PUBLIC_KEY STREQUAL "" AND NOT TW_UPDATE_PUBLIC_KEY MATCHES "^[0-9a-fA-F]+$")
  message(FATAL_ERROR "TW_UPDATE_PUBLIC_KEY must be hexadecimal")
endif()

# The browser's version as x.yy.zzzz; a release for the update server is built with the
# version it is published under, so the programs it carries say so themselves.
set(TW_APP_VERSION "3.00.0001" CACHE STRING "Version of the browser program (x.yy.zzzz)")
if(NOT TW_APP_VERSION MATCHES "^([0-9]+)\\.([0-9][0-9])\\.([0-9][0-9][0-9][0-9])$")
  message(FATAL_ERROR "TW_APP_VERSION must read x.yy.zzzz, for example 3.00.0001")
endif()
math(EXPR TW_APP_VERSION_MAJOR "${CMAKE_MATCH_1}")
math(EXPR TW_APP_VERSION_MINOR "${CMAKE_MATCH_2}")
math(EXPR TW_APP_VERSION_REVISION "${CMAKE_MATCH_3}")
set(TW_LIB_VERSION_MAJOR 3)
set(TW_LIB_VERSION_MINOR 0)
set(TW_LIB_VERSION_REVISION 1)
set(TW_CMCTL_VERSION "3.00.0001" CACHE STRING "Version text of the web view and command bar layer")
set(TW_SBTMR_VERSION "3.00.0001" CACHE STRING "Version text of the subclassing and timer layer")
# Enciphers the key field of encrypted data files; every build that reads another's files
# must use the same 32 single-byte characters.
set(TW_ENVELOPE_KEY "tidewake.example/envelope/key/01" CACHE STRING "Fixed key string of the encrypted data-file envelope")
string(LENGTH "${TW_ENVELOPE_KEY}" _tw_envelope_key_length)
if(NOT _tw_envelope_key_length EQUAL 32 OR NOT TW_ENVELOPE_KEY MATCHES "^[ -~]+$"
   OR TW_ENVELOPE_KEY MATCHES "[\"\\\\]")
  message(FATAL_ERROR "TW_ENVELOPE_KEY must be exactly 32 printable ASCII characters, without \" and \\")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildSettings.h.in ${CMAKE_BINARY_DIR}/generated/BuildSettings.h @ONLY)
include_directories(${CMAKE_BINARY_DIR}/generated)
