#pragma once

#include "device/FieldInfo.h"

#include <span>

namespace VSL
{

// The three copies of a read-write record that the sync keeps in step:
// device (last read, merged with the user's edits; getters read it), previous (the device
// copy at the start of the last sync; changed tests compare against it) and desired (what
// the user asked for; setters write only here).
template <typename MessageType>
struct SyncedRecord
{
    MessageType device;
    MessageType previous;
    MessageType desired;

    // Start of a sync: remember the device copy.
    void beginSync() { previous.copyFrom(device); }
    // The user changed something since the last sync.
    bool edited() const { return !desired.sameBytes(previous); }
    // Copies every field the user changed into the device copy.
    void merge(std::span<const FieldInfo> table)
    {
        mergeFields(table, device.data(), previous.data(), desired.data());
    }
    // The sync did not get through: back to the copy it started from, so the user's edits
    // still differ from it at the next sync.
    void rollback() { device.copyFrom(previous); }
    // The device copy is in step with the interface: edits start again from it.
    void commit() { desired.copyFrom(device); }
};

// A number kept in the same three copies as a record (sample rate, buffer size).
template <typename T>
struct SyncedValue
{
    T device {};
    T previous {};
    T desired {};

    void beginSync() { previous = device; }
    bool edited() const { return desired != previous; }
    void rollback() { device = previous; }
    void commit() { desired = device; }
};

} // namespace VSL
