#pragma once
// `lumora-sample-server --export DIR --year YYYY`: every answer of a year as static files, so the content
// can lie on any web server; DIR/lumora-nginx.conf serves them at the addresses the program asks for.
#include <string>

// False, with a reason, when a file cannot be written.
bool ExportYear(const std::string& folder, int year, std::string& error);
