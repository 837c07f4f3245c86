/*
 * Declares the setter that engine code uses to record a port's error.
 */
#pragma once
namespace Dravix {
void SetError(int nPort, unsigned int nError);
}
