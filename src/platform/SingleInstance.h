#pragma once

#include <QString>

// Detection of an already running instance of the application.
class SingleInstance {
  public:
    virtual ~SingleInstance() = default;
    // False only when another instance runs. Where the check cannot be made
    // at all, this process may run; uncheckedReason() then says why.
    virtual bool acquire() = 0;
    // Why the last acquire() could not tell whether another instance runs;
    // empty when it could.
    virtual QString uncheckedReason() const { return {}; }
    // What the user should know although the check was made (a folder
    // passed over as unsafe for the lock); empty when nothing.
    virtual QString notice() const { return {}; }
};
