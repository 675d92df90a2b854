import { RecoveryScreen } from '../../accounts/recovery/RecoveryScreen';

export default RecoveryScreen;
