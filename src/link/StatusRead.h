#pragma once

#include <QString>

// The status read: the fixed list of read commands, its completion and the
// decoder of every read response. Decoders take the payload of a response
// (the text after the code's blank, carriage return kept), write only into
// `workingStatus` (and, for the model, `modelStatus`) and return false as soon
// as a field does not decode, leaving the fields not yet written unchanged.
namespace StatusRead {

// Replaces `workingStatus`, appends the read commands to the job's list and
// starts the transport.
void addStatusRead();
// Decodes every response in list order into `workingStatus` and makes it current.
void decodeAll();

// "00": model and firmware version; on success also sets `modelStatus`.
bool decodeModel(const QString& payload);
// "02": the logger's clock.
bool decodeClock(const QString& payload);
// "12": record interval.
bool decodeInterval(const QString& payload);
// "13": start of the recording.
bool decodeRecStart(const QString& payload);
// "15": reserved start.
bool decodeReservation(const QString& payload);
// "1A" / "1B": alarms.
bool decodeUpperAlarm(const QString& payload);
bool decodeLowerAlarm(const QString& payload);
// "23": memory write pointer.
bool decodeMemoryPointer(const QString& payload);
// "42": state flags.
bool decodeState(const QString& payload);
// "44": mode and loop count of the recorded data.
bool decodeRecordedMode(const QString& payload);
// "45": battery voltage.
bool decodeBattery(const QString& payload);
// "47": recognition name.
bool decodeRecognitionName(const QString& payload);
// "49": download flag.
bool decodeDownloadFlag(const QString& payload);
// "50": record mode for the next recording.
bool decodeModeSetting(const QString& payload);

}  // namespace StatusRead
