import { TabShell } from '../../foundation/shell/TabShell';

export default TabShell;
