#pragma once

// The tables every front end starts from: each job's builder and completion
// and each response decoder, into the job runner. A front end may then
// replace a completion with its own (the command-line download writes its
// file before the memory is marked downloaded).
namespace LoggerJobs {

void registerJobs();

}  // namespace LoggerJobs
