import { LogInPasswordScreen } from '../../accounts/LogInPasswordScreen';

export default LogInPasswordScreen;
