#pragma once

#include <cstdint>

namespace kelvane
{
// Result of nearly every operation of the stub: 0 success, own codes 0xEE00xxxx, Windows error
// numbers and HRESULTs passed through unchanged, C library errors as 0xE0010000 + errno.
using KVStatus = std::uint32_t;

inline constexpr KVStatus KV_OK = 0;

// Codes of the utility library.
inline constexpr KVStatus KV_E_FAILURE = 0xEE000001;
inline constexpr KVStatus KV_E_FILESYSTEM = 0xEE000002;
inline constexpr KVStatus KV_E_NOT_FOUND = 0xEE000022;
inline constexpr KVStatus KV_E_NO_TEXT = 0xEE000024;
inline constexpr KVStatus KV_E_NO_ELEMENT = 0xEE000033;
inline constexpr KVStatus KV_E_ABSENT = 0xEE000039;
inline constexpr KVStatus KV_E_DUPLICATE = 0xEE00003D;
inline constexpr KVStatus KV_E_INVALID_ARGUMENT = 0xEE000041;
inline constexpr KVStatus KV_E_INVALID_VALUE = 0xEE000051;
inline constexpr KVStatus KV_E_NO_MATCH = 0xEE000052;
inline constexpr KVStatus KV_E_XML_PARSE = 0xEE000057;
inline constexpr KVStatus KV_E_TEXT_TOO_LONG = 0xEE000074;
inline constexpr KVStatus KV_E_FILE_OPEN = 0xEE000090;
inline constexpr KVStatus KV_E_XML_FILE_PARSE = 0xEE000091;
inline constexpr KVStatus KV_E_XML_FILE_WRITE = 0xEE000092;
inline constexpr KVStatus KV_E_SYSTEM_FILE_KEPT = 0xEE000094;
inline constexpr KVStatus KV_E_DIR_NOT_EMPTY = 0xEE000095;

// Codes of the stub program.
inline constexpr KVStatus KV_E_TIMEOUT = 0xEE000003;
inline constexpr KVStatus KV_E_CANCELLED = 0xEE000005;
inline constexpr KVStatus KV_E_ALREADY_STARTED = 0xEE000008;
inline constexpr KVStatus KV_E_STILL_ACTIVE = 0xEE000009;
inline constexpr KVStatus KV_E_AMBIGUOUS = 0xEE000010;
inline constexpr KVStatus KV_E_MISSING_OPTION = 0xEE000011;
inline constexpr KVStatus KV_E_MISSING_VALUE = 0xEE000012;
inline constexpr KVStatus KV_E_UNKNOWN_OPTION = 0xEE000013;
inline constexpr KVStatus KV_E_OUT_OF_MEMORY = 0xEE000020;
inline constexpr KVStatus KV_E_EXIT_CODE_UNREADABLE = 0xEE000063;
inline constexpr KVStatus KV_E_UNEXPECTED_ARGUMENT = 0xEE000084;
inline constexpr KVStatus KV_E_ADMIN_REQUIRED = 0xEE000110;
inline constexpr KVStatus KV_E_NO_CONFIGURATION = 0xEE002002;
inline constexpr KVStatus KV_E_COMMAND_LINE = 0xEE002003;
inline constexpr KVStatus KV_E_NO_USABLE_OPTION = 0xEE002004;
inline constexpr KVStatus KV_E_DIRECTORY_NAME = 0xEE002005;
inline constexpr KVStatus KV_E_ELEVATION_DECLINED = 0xEE002006;

// Status of a C library error number.
constexpr KVStatus KVStatusFromErrno(int errnoValue)
{
    return 0xE0010000u + static_cast<KVStatus>(errnoValue);
}

constexpr bool KVSucceeded(KVStatus status)
{
    return status == KV_OK;
}
} // namespace kelvane
