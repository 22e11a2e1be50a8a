/*
 * Turns the build's configured version and addresses into wxStrings, decoding each as UTF-8 on
 * every call.
 */
#include "BuildFacts.h"

#include "BuildConfig.h"

wxString ProgramVersion() { return wxString::FromUTF8(LUMORA_VERSION); }

wxString ContentServerUrl() { return wxString::FromUTF8(LUMORA_CONTENT_URL); }

wxString WebSiteUrl() { return wxString::FromUTF8(LUMORA_WEBSITE_URL); }
