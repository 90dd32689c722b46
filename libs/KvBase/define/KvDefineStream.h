#ifndef KVDEFINESTREAM_H
#define KVDEFINESTREAM_H

// The binary forms of the define records are Qt data streams of this version with Qt's
// other defaults: ints are 4 bytes and floats 8-byte doubles, all big-endian, and there is
// no header in front. Reading never fails: fields past the end read as 0, false or "".
namespace KvDefineStream {
const int Version = 12;
}

#endif
