// Zip archive writer (PKWARE APPNOTE layout, no zip64: the pack stays far below 4 GiB).
#include "zip_writer.h"

#include <cstdint>
#include <stdexcept>
#include <zlib.h>

namespace {

// 1980-01-01 00:00:00, the earliest time a zip entry can carry.
constexpr uint16_t DOS_TIME = 0;
// The fields are years since 1980 from bit 9, month from bit 5 and day in the low bits. Month and
// day count from 1, so the value is 33, not 0.
constexpr uint16_t DOS_DATE = (0 << 9) | (1 << 5) | 1;

// Zip numbers are little-endian whatever the host: 20 is written as the bytes 14 00 in hex.
void put16(std::vector<unsigned char> &out, uint16_t v)
{
    out.push_back(v & 0xff);
    out.push_back(v >> 8);
}

void put32(std::vector<unsigned char> &out, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        out.push_back((v >> (8 * i)) & 0xff);
}

// Raw deflate (no zlib header), the form zip entries use.
std::vector<unsigned char> deflate_raw(const std::vector<unsigned char> &in)
{
    z_stream zs{};
    // The negative window size asks zlib for a 32 KiB window without header or checksum; the zip
    // entry carries its own CRC.
    if (deflateInit2(&zs, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH can take the
    // whole input and no output loop is needed.
    std::vector<unsigned char> out(deflateBound(&zs, in.size()) + 16);
    zs.next_in = const_cast<unsigned char *>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    int rc = deflate(&zs, Z_FINISH);
    // Frees zlib's state before the result is checked, so the throw below does not leak it.
    deflateEnd(&zs);
    if (rc != Z_STREAM_END)
        throw std::runtime_error("deflate failed");
    out.resize(zs.total_out);
    return out;
}

} // namespace

std::vector<unsigned char> build_zip(const PackFiles &files)
{
    std::vector<unsigned char> zip;
    std::vector<unsigned char> central;
    uint16_t count = 0;
    // The end record counts entries in 16 bits, so 65535 is the most that `count` can hold.
    if (files.size() > 0xffff)
        throw std::runtime_error("too many files for a zip archive without zip64");

    for (const auto &[name, data] : files) {
        // Keeps the entry's size and its start offset within the 32-bit fields and zlib's uInt
        // lengths.
        if (data.size() > 0x7fffffffu || zip.size() > 0x7fffffffu)
            throw std::runtime_error("pack too large: " + name);
        // The CRC covers the original data, not the packed bytes, whichever method is chosen.
        uint32_t crc = crc32(0L, Z_NULL, 0);
        crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
        std::vector<unsigned char> packed = deflate_raw(data);
        // On a tie the entry is stored. An empty file is stored too, since even an empty deflate
        // stream takes two bytes.
        bool deflated = packed.size() < data.size();
        const std::vector<unsigned char> &body = deflated ? packed : data;
        uint16_t method = deflated ? 8 : 0;
        // Must be taken before the local header is appended, as the central directory points to
        // that header's first byte.
        uint32_t offset = static_cast<uint32_t>(zip.size());

        put32(zip, 0x04034b50);
        put16(zip, 20); // version needed: 2.0 (deflate)
        put16(zip, 0);  // flags
        put16(zip, method);
        put16(zip, DOS_TIME);
        put16(zip, DOS_DATE);
        put32(zip, crc);
        // The packed size comes first, then the original size; for a stored entry they are equal.
        put32(zip, static_cast<uint32_t>(body.size()));
        put32(zip, static_cast<uint32_t>(data.size()));
        put16(zip, static_cast<uint16_t>(name.size()));
        put16(zip, 0);
        zip.insert(zip.end(), name.begin(), name.end());
        zip.insert(zip.end(), body.begin(), body.end());

        // The central record repeats the local header's values and must agree with them. It is
        // collected apart because the directory follows the last entry.
        put32(central, 0x02014b50);
        put16(central, (3 << 8) | 20); // made by: Unix, 2.0
        put16(central, 20);
        put16(central, 0);
        put16(central, method);
        put16(central, DOS_TIME);
        put16(central, DOS_DATE);
        put32(central, crc);
        put32(central, static_cast<uint32_t>(body.size()));
        put32(central, static_cast<uint32_t>(data.size()));
        put16(central, static_cast<uint16_t>(name.size()));
        put16(central, 0); // extra
        put16(central, 0); // comment
        put16(central, 0); // disk
        put16(central, 0); // internal attributes
        // The upper 16 bits hold the Unix mode, read that way because "made by" names Unix.
        put32(central, 0100644u << 16); // external: a plain file, rw-r--r--
        put32(central, offset);
        central.insert(central.end(), name.begin(), name.end());
        count++;
    }

    // Taken before the directory is appended, so it marks where the directory starts.
    uint32_t central_offset = static_cast<uint32_t>(zip.size());
    zip.insert(zip.end(), central.begin(), central.end());
    put32(zip, 0x06054b50);
    put16(zip, 0);
    put16(zip, 0);
    // Entries on this disk, then entries in total: the same for a one-part archive.
    put16(zip, count);
    put16(zip, count);
    put32(zip, static_cast<uint32_t>(central.size()));
    put32(zip, central_offset);
    put16(zip, 0);
    return zip;
}
