#pragma once
// Form document model and calculation engine: boxes, form documents, the
// DIG layout reader, the calculation engine, tax rules and directories.
