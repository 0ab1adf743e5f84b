// The run-time fault an action ends with, for tests of limits and of the user break.
#pragma once

#include "runtime/faults.h"

namespace qv::test {

// The number of the fault that ends `action`; 0 when it ends without one.
template <class Action>
int fault_number(Action&& action) {
  try {
    action();
  } catch (const RuntimeFault& fault) {
    return fault.number();
  }
  return 0;
}

}  // namespace qv::test
