import { RecoveryResetScreen } from '../../accounts/recovery/RecoveryResetScreen';

export default RecoveryResetScreen;
