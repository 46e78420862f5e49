// DEFLATE decompression (RFC 1951) and the zlib wrapper around it (RFC 1950),
// for the zip entries of the resource bundle and the data of PNG pictures. Both
// come from the network, so the output is bounded by the caller and every fault
// (a bad code, a distance before the start, a stream cut short, more output than
// allowed) is a message, never a crash or an unbounded allocation.
// Plain functions on caller-owned buffers: safe from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace cz {

// Appends the raw DEFLATE stream `in` unpacked to `out`, which may grow to at most
// `maxOut` bytes. False with `error` set when the stream is malformed, ends early or
// would unpack to more than `maxOut` bytes. Bytes after the stream's last block are
// ignored (`used`, when given, says how many were read).
bool inflateRaw(std::span<const std::uint8_t> in, std::vector<std::uint8_t>& out, std::size_t maxOut,
                std::string& error, std::size_t* used = nullptr);

// The same for a zlib stream: header checked (deflate, no preset dictionary) and the
// Adler-32 of the unpacked bytes compared with the trailer.
bool inflateZlib(std::span<const std::uint8_t> in, std::vector<std::uint8_t>& out, std::size_t maxOut,
                 std::string& error);

// CRC-32 as zip and PNG use it; pass the previous result to continue a running sum.
std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);

}  // namespace cz
