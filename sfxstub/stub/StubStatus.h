#pragma once

#include <kelvane/KVStatus.h>

// Codes the stub reacts to or produces that the utility library does not name.
inline constexpr kelvane::KVStatus kStatusNoProcessHandle = 0xEE000033;
inline constexpr kelvane::KVStatus kErrorAccessDenied = 5;
inline constexpr kelvane::KVStatus kErrorStillActive = 259;
inline constexpr kelvane::KVStatus kErrorDirectory = 267;
inline constexpr kelvane::KVStatus kErrorCancelled = 1223;
inline constexpr kelvane::KVStatus kErrorResourceTypeNotFound = 1813;
inline constexpr kelvane::KVStatus kHresultAccessDenied = 0x80070005;
