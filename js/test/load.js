// The package under test: VORMALIN_PACKAGE names its folder (scripts/test-wasm: the packed
// package, unpacked), this folder's parent otherwise; loaded as Node loads it.
import { pathToFileURL } from 'node:url';

export const packageFolder = process.env.VORMALIN_PACKAGE === undefined
  ? new URL('../', import.meta.url) : pathToFileURL(`${process.env.VORMALIN_PACKAGE}/`);
export const vormalin = await import(new URL('node.js', packageFolder));
