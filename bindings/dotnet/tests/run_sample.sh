#!/usr/bin/env bash
# The C# editor sample on .NET, headless in the run directory: 300 frames, a
# pick at the window's centre, a screenshot checked region by region; then
# the PNG file itself decoded by another reader (Python's zlib): its chunks'
# CRCs, the image's size and its rows.
# usage: run_sample.sh DOTNET SOURCE_DIR BUILD_DIR RUN_DIR
set -euo pipefail
dotnet=$1 source=$2 build=$3 run=$4
export DOTNET_CLI_TELEMETRY_OPTOUT=1 DOTNET_NOLOGO=1
cd "$run"
export LD_LIBRARY_PATH="$run${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
unset MORVO_CONFIG_DIALOG
shot=$build/dotnet-sample-test.png
rm -f "$shot"
"$dotnet" run --project "$source/sample/csharp" --artifacts-path "$build/dotnet" -- \
  --frames 300 --screenshot "$shot"
python3 - "$shot" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "no PNG signature"
pos, chunks, idat = 8, [], b""
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    (crc,) = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
    assert zlib.crc32(kind + body) == crc, f"bad CRC in {kind}"
    chunks.append(kind)
    if kind == b"IHDR":
        width, height, depth, colour = struct.unpack(">IIBB", body[:10])
    if kind == b"IDAT":
        idat += body
    pos += 12 + length
assert chunks[0] == b"IHDR" and chunks[-1] == b"IEND", chunks
assert (depth, colour) == (8, 2), (depth, colour)
rows = zlib.decompress(idat)
assert len(rows) == height * (width * 3 + 1), "wrong amount of image data"
assert all(rows[y * (width * 3 + 1)] == 0 for y in range(height)), "a row's filter is not 0"
print(f"png {sys.argv[1]}: {width}x{height}, {len(chunks)} chunks, CRCs and zlib stream good")
PY
