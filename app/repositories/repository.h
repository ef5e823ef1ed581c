// Repository: the common base of the data-access objects that the state machine is given. It
// holds nothing and promises nothing of its own; it names the role.
#pragma once

class Repository {
  public:
    virtual ~Repository() = default;

  protected:
    Repository() = default;
    Repository(const Repository&) = default;
    Repository& operator=(const Repository&) = default;
};
