#pragma once

// Seconds between the failed attempts of the requests that are repeated until they are answered.
// A day and the version file are not urgent; a clicked link is, since the user waits for it.
constexpr int dayRetrySeconds = 30;
constexpr int linkRetrySeconds = 10;
constexpr int versionRetrySeconds = 30;
