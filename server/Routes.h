#pragma once
#include <httplib.h>

// Every address the sample server answers: add new ones in Routes.cpp.
void AddRoutes(httplib::Server& server);
