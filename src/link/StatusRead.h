#pragma once

#include <QString>

// The status read: the fixed list of read commands, its completion and the
// decoder of every read response. Decoders take the payload of a response
// (the text after the code's blank, carriage return kept), write only into
// `WorkingStatus` (and, for the model, `ModelStatus`) and return false as soon
// as a field does not decode, leaving the fields not yet written unchanged.
namespace StatusRead {

// Replaces `WorkingStatus`, appends the read commands to the job's list and
// starts the transport.
void AddStatusRead();
// Decodes every response in list order into `WorkingStatus` and makes it current.
void DecodeAll();

// "00": model and firmware version; on success also sets `ModelStatus`.
bool DecodeModel(const QString& payload);
// "02": the logger's clock.
bool DecodeClock(const QString& payload);
// "12": record interval.
bool DecodeInterval(const QString& payload);
// "13": start of the recording.
bool DecodeRecStart(const QString& payload);
// "15": reserved start.
bool DecodeReservation(const QString& payload);
// "1A" / "1B": alarms.
bool DecodeUpperAlarm(const QString& payload);
bool DecodeLowerAlarm(const QString& payload);
// "23": memory write pointer.
bool DecodeMemoryPointer(const QString& payload);
// "42": state flags.
bool DecodeState(const QString& payload);
// "44": mode and loop count of the recorded data.
bool DecodeRecordedMode(const QString& payload);
// "45": battery voltage.
bool DecodeBattery(const QString& payload);
// "47": recognition name.
bool DecodeRecognitionName(const QString& payload);
// "49": download flag.
bool DecodeDownloadFlag(const QString& payload);
// "50": record mode for the next recording.
bool DecodeModeSetting(const QString& payload);

}  // namespace StatusRead
