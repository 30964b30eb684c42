// The package for CommonJS: load() gives the package's exports once the module is ready,
// `const vormalin = await require('vormalin').load();`.
'use strict';

let loading;
exports.load = () => {
  loading ??= import('./node.js');
  return loading;
};
