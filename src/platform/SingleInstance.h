#pragma once

// Detection of an already running instance of the application.
class SingleInstance {
  public:
    virtual ~SingleInstance() = default;
    // True when this process is now the only instance; false when another runs.
    virtual bool acquire() = 0;
};
