// A read-only framework stream over the fuzzer's bytes, released on scope exit.
#pragma once

#include "framework/io/MemoryStream.h"

#include <cstdint>

class FuzzStream {
public:
    FuzzStream(const uint8_t* data, size_t size) : stream_(new Orbwright::MemoryStream(data, size))
    {
    }
    Orbwright::Stream* get() const { return stream_.get(); }
    Orbwright::Stream& operator*() const { return *stream_; }
    Orbwright::Stream* operator->() const { return stream_.get(); }

private:
    Orbwright::Ref<Orbwright::Stream> stream_;
};
