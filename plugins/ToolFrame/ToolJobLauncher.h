#ifndef TOOLJOBLAUNCHER_H
#define TOOLJOBLAUNCHER_H

class KvAbstractJob;

//! The end of a tool dialog's OK: after its check and saveSettings, the new job (made
//! without parent from a copy of the settings) goes here, and then QDialog::accept.
namespace ToolJobLauncher {

//! Hands \a job to the task manager, which owns it from then on, and starts it.
void launch(KvAbstractJob *job);

} // namespace ToolJobLauncher

#endif
